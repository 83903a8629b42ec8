object F: TTestForm
  object L: TTestLabel
    WordWrap = 5
  end
end
