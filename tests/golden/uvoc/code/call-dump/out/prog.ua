; data section
; external definition
e	f
e	g
;
; prog.u
;
; code section
p	main
;
; x = -4
; c = -8
;
	ent	8
; Line 8
	mst
	lodC	-8
	ordC
	lodI	-4
	cupI	f
	purI
; Line 9
	mst
	lodC	-8
	ordC
	lodI	-4
	cupI	g
	purI
l	@1
	retV
;
