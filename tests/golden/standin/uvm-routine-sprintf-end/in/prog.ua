; sprintf(1245180, "%s", "abcdef"): the text and its zero byte would end
; past memory.
; &0 134-136, &1 137-143, ent 144-146, mst 147, lao 148-152, lao 153-157,
; ldcA 158-162, cspI 163
l	&0
dC	'%s',0
l	&1
dC	'abcdef',0
p	main
	ent	0
	mst
	lao	&1
	lao	&0
	ldcA	1245180
	cspI	sprintf
	retI
