; data section
; external definition
;
; prog.c
;
; code section
