; data section
l	&0
dC	'ab',0
l	&3
dC	'it',39,'s',10,0
l	&18
dC	0
; external definition
e	g
;
; prog.u
;
; code section
p	f
;
;
	ent	0
; Line 5
	mst
	lao	&3
	lao	&0
	cupV	g
; Line 6
	mst
	lao	&18
	cupV	g
l	@1
	retV
;
