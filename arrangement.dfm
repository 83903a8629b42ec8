object ArrangementForm: TForm
  Left = 100
  Top = 100
  Width = 400
  Height = 320
  ActiveControl = SaveButton
  Caption = 'Arrangement'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Visible = True
  PixelsPerInch = 96
  TextHeight = 0
  object Place: THierarchyPlace
    Left = 8
    Top = 8
    Width = 376
    Height = 240
    Color = $00FFF8F0
    ParentColor = False
    TabOrder = 0
    object Root: THierarchyMember
      Left = 138
      Top = 10
      Width = 100
      Height = 24
      Caption = 'Root'
      Color = clYellow
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clNavy
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentColor = False
      ParentFont = False
    end
    object Left: THierarchyMember
      Left = 40
      Top = 80
      Width = 100
      Height = 24
      ParentMember = Root
      Caption = 'Left'
      ParentColor = False
    end
    object Right: THierarchyMember
      Left = 236
      Top = 80
      Width = 100
      Height = 24
      ParentMember = Root
      Caption = 'Right'
      ParentColor = False
    end
  end
  object SaveButton: TButton
    Left = 8
    Top = 256
    Width = 75
    Height = 25
    Caption = 'Save'
    TabOrder = 1
  end
end
