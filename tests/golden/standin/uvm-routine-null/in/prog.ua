; strcpy(buf, NULL): the null address is refused in any argument.
; buf 134-141, ent 142-144, mst 145, ldcA 146-150, lao 151-155, cspA 156
p	buf
dC	dup 8
p	main
	ent	0
	mst
	ldcA	0
	lao	buf
	cspA	strcpy
	retI
