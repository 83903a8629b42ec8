object F: TTestForm
  Left 5
end
