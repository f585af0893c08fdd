; data section
p	a
dI	0
l	&4
dI	2
l	&11
dC	'hi',0
p	b
dI	0
; external definition
;
; prog.u
;
; code section
p	g
;
;
	ent	0
l	@1
	retV
;
