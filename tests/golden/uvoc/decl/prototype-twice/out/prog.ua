; data section
; external definition
e	f
;
; prog.u
;
; code section
p	main
;
;
	ent	0
; Line 5
	mst
	ldcI	1
	cupI	f
	purI
l	@1
	retV
;
