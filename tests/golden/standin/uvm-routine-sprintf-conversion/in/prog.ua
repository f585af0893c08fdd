; buf 134-141, &1 142-144, ent 145-147, mst 148, lao 149-153, lao 154-158,
; cspI 159
p	buf
dC	dup 8
l	&1
dC	'%q',0
p	main
	ent	0
	mst
	lao	&1
	lao	buf
	cspI	sprintf
	retI
