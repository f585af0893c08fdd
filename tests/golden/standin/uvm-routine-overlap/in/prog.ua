; memcpy(buf, buf + 2, 4): the areas share two bytes (memmove takes them).
; buf 134-141, ent 142-144, mst 145, ldcI 146-150, lao 151-155, lao 156-160,
; cspA 161
p	buf
dC	dup 8
p	main
	ent	0
	mst
	ldcI	4
	lao	buf+2
	lao	buf
	cspA	memcpy
	retI
