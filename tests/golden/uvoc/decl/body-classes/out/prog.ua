; data section
p	g
dI	0
l	&4
dI	5
; external definition
;
; prog.u
;
; code section
p	f
;
; n = 0
; v = -5
; c = -9
;
	ent	9
l	@1
	retV
;
