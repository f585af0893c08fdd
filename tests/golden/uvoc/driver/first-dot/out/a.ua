; data section
; external definition
;
; a.b.c
;
; code section
