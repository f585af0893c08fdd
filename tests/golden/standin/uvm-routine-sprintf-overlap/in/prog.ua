; sprintf(buf, "%s!", buf): the text would be written over the string it
; is made from.
; buf 134-145, &1 146-149, ent 150-152, mst 153, lao 154-158, lao 159-163,
; lao 164-168, cspI 169
p	buf
dC	'abc',0
dC	dup 8
l	&1
dC	'%s!',0
p	main
	ent	0
	mst
	lao	buf
	lao	&1
	lao	buf
	cspI	sprintf
	retI
