; data section
; external definition
;
; prog.u
;
; code section
l	sv
;
;
	ent	0
l	@1
	retV
;
p	noret
;
; c = 0
; i = 4
;
	ent	0
l	@2
	ldcI	0
	retI
;
p	main
;
;
	ent	0
	ldcI	0
	retI
l	@3
	ldcI	0
	retI
;
