object Form1: TForm1
  Left = 128
  Top = 97
  Width = 538
  Height = 379
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 112
    Top = 304
    Width = 406
    Height = 39
    Caption =
      'Velmorin package can be used to build the Hierarchy trees or oth' +
      'er hierachies. '#13#10'You can build such a structure visually easily.' +
      ' Features include drag-and-drop,'#13#10'scrolling and ability to print' +
      ' the hierachy.'
    WordWrap = True
  end
  object HierarchyPlace1: THierarchyPlace
    Left = 16
    Top = 16
    Width = 497
    Height = 273
    Font.Charset = ANSI_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'Tahoma'
    Font.Style = []
    ParentColor = False
    ParentFont = False
    TabOrder = 0
    object HierarchyMember1: THierarchyMember
      Left = 320
      Top = 264
      Width = 100
      Height = 24
      Caption = 'HierarchyMember1'
      Color = clYellow
      ParentColor = False
    end
    object HierarchyMember2: THierarchyMember
      Left = 216
      Top = 312
      Width = 100
      Height = 24
      ParentMember = HierarchyMember1
      Caption = 'HierarchyMember2'
      Color = clYellow
      ParentColor = False
    end
    object HierarchyMember3: THierarchyMember
      Left = 424
      Top = 312
      Width = 100
      Height = 24
      ParentMember = HierarchyMember1
      Caption = 'HierarchyMember3'
      Color = clYellow
      ParentColor = False
    end
    object HierarchyMember4: THierarchyMember
      Left = 255
      Top = 384
      Width = 100
      Height = 24
      ParentMember = HierarchyMember2
      Caption = 'HierarchyMember4'
      Color = clRed
      Font.Charset = ANSI_CHARSET
      Font.Color = clWhite
      Font.Height = -11
      Font.Name = 'Tahoma'
      Font.Style = []
      ParentColor = False
      ParentFont = False
    end
    object HierarchyMember5: THierarchyMember
      Left = 255
      Top = 414
      Width = 100
      Height = 24
      ParentMember = HierarchyMember4
      Caption = 'HierarchyMember5'
      Color = clRed
      Font.Charset = ANSI_CHARSET
      Font.Color = clWhite
      Font.Height = -11
      Font.Name = 'Tahoma'
      Font.Style = []
      ParentColor = False
      ParentFont = False
    end
    object HierarchyMember6: THierarchyMember
      Left = 384
      Top = 400
      Width = 100
      Height = 41
      ParentMember = HierarchyMember3
      SimpleCaption = False
      Caption = 'HierarchyMember6 has got some text to show off...'
      Color = clYellow
      ParentColor = False
    end
    object HierarchyMember7: THierarchyMember
      Left = 152
      Top = 56
      Width = 100
      Height = 24
      ParentMember = HierarchyMember13
      Caption = 'TPersistent'
      ParentColor = False
    end
    object HierarchyMember8: THierarchyMember
      Left = 152
      Top = 96
      Width = 100
      Height = 24
      ParentMember = HierarchyMember7
      Caption = 'TComponent'
      ParentColor = False
    end
    object HierarchyMember9: THierarchyMember
      Left = 152
      Top = 136
      Width = 100
      Height = 24
      ParentMember = HierarchyMember8
      Caption = 'TControl'
      ParentColor = False
    end
    object HierarchyMember10: THierarchyMember
      Left = 320
      Top = 136
      Width = 100
      Height = 24
      ParentMember = HierarchyMember9
      Caption = 'TGraphicControl'
      ParentColor = False
    end
    object HierarchyMember11: THierarchyMember
      Left = 320
      Top = 200
      Width = 100
      Height = 24
      ParentMember = HierarchyMember10
      Caption = 'THierarchyMember'
      ParentColor = False
    end
    object HierarchyMember12: THierarchyMember
      Left = 16
      Top = 192
      Width = 100
      Height = 57
      ParentMember = HierarchyMember9
      SimpleCaption = False
      Caption = 'TWinControl class and all the windowed controls derived from it.'
      ParentColor = False
    end
    object HierarchyMember13: THierarchyMember
      Left = 152
      Top = 16
      Width = 100
      Height = 24
      Caption = 'TObject'
      ParentColor = False
    end
  end
  object Button2: TButton
    Left = 16
    Top = 304
    Width = 75
    Height = 25
    Caption = 'Print'
    TabOrder = 1
    OnClick = Button2Click
  end
end
