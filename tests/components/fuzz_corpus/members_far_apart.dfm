object Form1: TForm
  Left = 128
  Top = 97
  Width = 538
  Height = 379
  Caption = 'Form1'
  object HierarchyPlace1: THierarchyPlace
    Left = 16
    Top = 16
    Width = 497
    Height = 273
    object HierarchyMember1: THierarchyMember
      Left = 20
      Top = 20
      Width = 100
      Height = 24
      Left = -2147483648
      Top = 2147483647
    end
    object HierarchyMember2: THierarchyMember
      Left = 20
      Top = 20
      Width = 100
      Height = 24
      ParentMember = HierarchyMember1
      Left = 2147483647
      Top = -2147483648
      Width = 2147483647
    end
  end
end
