object Form1: TForm
  Left = 128
  Top = 97
  Width = 538
  Height = 379
  Caption = 'Form1'
  Font.Height = -2147483648
  object HierarchyPlace1: THierarchyPlace
    Left = 16
    Top = 16
    Width = 497
    Height = 273
    Font.Height = 2147483647
    ParentFont = False
    object HierarchyMember1: THierarchyMember
      Left = 20
      Top = 20
      Width = 100
      Height = 24
      Font.Height = -32767
      ParentFont = False
      Caption = 'Wide caption'
    end
    object HierarchyMember2: THierarchyMember
      Left = 20
      Top = 20
      Width = 100
      Height = 24
      ParentMember = HierarchyMember1
      Font.Size = -2147483648
      ParentFont = False
    end
  end
end
