; recvl(value, case address..., null): three calls, each result printed.
l	&0
dC	'%d',10,0
l	&4
dC	0
l	&5
dC	0
p	main
	ent	4
	ldcI	0
	strI	-4
	purI
l	@1
	mst
	mst
	ldcA	0
	lao	&5
	lao	&4
	lodI	-4
	cspI	recvl
	lao	&0
	cspI	printf
	purI
	lodI	-4
	incI	1
	strI	-4
	ldcI	3
	lesI
	tjp	@1
; with no case at all
	mst
	mst
	ldcA	0
	ldcI	-9
	cspI	recvl
	lao	&0
	cspI	printf
	purI
	ldcI	0
	retI
