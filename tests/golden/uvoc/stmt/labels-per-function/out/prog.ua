; data section
; external definition
;
; prog.u
;
; code section
p	f
;
;
	ent	0
l	@2
	ujp	@2
l	@1
	retV
;
p	g
;
;
	ent	0
	ujp	@4
l	@4
l	@3
	retV
;
