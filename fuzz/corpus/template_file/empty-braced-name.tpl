Points_Start
  point ,{},1,2,3,{c}
Point,P2,x,,3
Points_End
Figures_Start
Figure_Start
Node,{P 1},arc-cw
X·Node,P1,bogus
Figure_Start
Node,P2
