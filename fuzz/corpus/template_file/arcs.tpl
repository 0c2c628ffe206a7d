Points_Start
  Point,B,100.0000,100.0000,10.0000,CP
  Point,O,200.0000,200.0000,11.0000,
  Point,A,210.0000,200.0000,12.0000,
  Point,C,200.0000,210.0000,13.0000,
  Point,M,207.0711,207.0711,12.5000,
Points_End

Figures_Start
  Figure_Start
    Node,A,Tangent
    Node,O,Arc-CCW
    Node,C,Tangent
    Node,M,Arc-Pnt
    Node,B,Spline
  Figure_End
Figures_End

