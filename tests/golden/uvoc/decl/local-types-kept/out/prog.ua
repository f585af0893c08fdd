; data section
; external definition
e	gp
;
; prog.u
;
; code section
p	f1
;
;
	ent	0
l	@1
	retV
;
p	f2
;
; a = -16
;
	ent	16
l	@2
	retV
;
