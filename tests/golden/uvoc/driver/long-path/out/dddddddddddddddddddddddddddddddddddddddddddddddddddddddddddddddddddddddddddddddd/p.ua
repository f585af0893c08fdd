; data section
; external definition
;
; dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd/p.u
;
; code section
