; data section
; external definition
;
; prog.u
;
; code section
p	get
;
; r = 0
;
	ent	0
; Line 3
	lodA	0
	lodA	0
	indI	0
	ldcI	1
	add
	stoI
	purI
	lodA	0
	indI	0
	retI
l	@1
	retI
;
