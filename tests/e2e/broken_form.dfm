object BrokenForm: TBrokenForm
  Left = 100
  Top = 80
  Width = 320
  Height = 200
  Caption = 'Broken'
  Widht = 300
end
