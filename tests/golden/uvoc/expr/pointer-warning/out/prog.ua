; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; p = 0
; q = 4
;
	ent	0
; Line 3
	lda	0
	lodA	4
	stoA
	purA
l	@1
	retV
;
