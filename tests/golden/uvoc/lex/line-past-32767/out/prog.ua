; data section
p	x
dI	0
; external definition
;
; prog.u
;
; code section
p	f
;
;
	ent	0
; Line 40004
	lao	x
	ldcI	1
	stoI
	purI
l	@1
	retV
;
