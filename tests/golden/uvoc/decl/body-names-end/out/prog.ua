; data section
p	P
dI	0
; external definition
;
; prog.u
;
; code section
p	f
;
; a = 0
;
	ent	0
l	@1
	retV
;
