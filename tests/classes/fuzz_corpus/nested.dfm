object F: TTestForm
  object P: TTestPlace
    object C: TTestContainer
      object M: TTestMember
        ParentMember = N
        Font.Name = 'Tahoma'
      end
      object N: TTestMember
        ParentColor = True
      end
    end
  end
end
