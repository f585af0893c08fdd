; f overwrites the frame word of its own mark (f has no arguments, so its
; mark lies at frame offset 0) with 99, then divides by zero: the chain
; names main's call and stops at the damaged mark.  f at 134: ent 134-136,
; lda 137-139, ldcI 140-144, stoI 145, purI 146, ldcI 147-151, ldcI
; 152-156, div 157, retI 158; main at 159: ent 159-161, mst 162, cupI f
; 163-167.
;
; damaged.u
;
; code section
p	f
	ent	0
; Line 3
	lda	8
	ldcI	99
	stoI
	purI
; Line 4
	ldcI	1
	ldcI	0
	div
	retI
p	main
	ent	0
; Line 9
	mst
	cupI	f
	purI
	ldcI	0
	retI
