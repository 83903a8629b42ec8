object F: TTestForm
  Caption = 'It''s '#13#10'two'#9'lines' +
    ' and more' + #$41#66
  Color = $00DEFFFF
  Font.Style = [fsBold, fsItalic]
  VertexesPosition = vpTopBottom
  object B: TTestButton
    Left = -12
    Top = $10
    Cursor = crNoDrop
    OnClick = Button2Click
  end
  object T: TTestTimer
    Target = B
    Interval = 5
  end
end
