; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; c = 0
; i = 4
; (null) = 8
; a = -4
; b = -8
; s = -11
; d = -15
;
	ent	15
l	@1
	retV
;
