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
      ParentMember = HierarchyMember1
      object HierarchyPlace2: THierarchyPlace
        Width = 50
    object HierarchyMember3: THierarchyMember
      Left = 20
      Top = 20
      Width = 100
      Height = 24
      ParentMember = Nobody
    end
      end
    end
  end
end
