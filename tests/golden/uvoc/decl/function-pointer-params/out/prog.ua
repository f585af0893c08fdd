; data section
; external definition
;
; prog.u
;
; code section
p	add
;
; x = 0
; y = 4
;
	ent	0
	lodI	0
	lodI	4
	add
	retI
l	@1
	retI
;
p	apply
;
; f = 0
; a = 4
; b = 8
;
	ent	0
	mst
	lodI	8
	lodI	4
	lodA	0
	cuiI
	retI
l	@2
	retI
;
