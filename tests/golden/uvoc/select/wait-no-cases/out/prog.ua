; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; n = 0
;
	ent	0
l	@2
	ujp	@3
	ujp	@4
l	@3
	mst
	ldcA	0
	lodI	0
	cspI	recvl
	purI
l	@4
l	@1
	retV
;
