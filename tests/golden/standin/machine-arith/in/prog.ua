; Integer arithmetic: each block prints one value with printf("%d\n", v).
l	&0
dC	'%d',10,0
p	main
	ent	0
	mst
	ldcI	7
	ldcI	-2
	div
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	-7
	ldcI	2
	mod
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	-7
	ldcI	2
	div
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	7
	ldcI	-2
	mod
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	-2147483648
	ldcI	-1
	div
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	-2147483648
	ldcI	-1
	mod
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	2147483647
	ldcI	1
	add
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	65536
	ldcI	65536
	mul
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	5
	ldcI	7
	subI
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	1
	ldcI	31
	shl
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	1
	ldcI	32
	shl
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	1
	ldcI	-1
	shl
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	1
	ldcI	257
	shl
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	-8
	ldcI	1
	shr
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	-1
	ldcI	40
	shr
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	8
	ldcI	40
	shr
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	-2147483648
	ngi
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	0
	not
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	12
	ldcI	10
	and
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	12
	ldcI	10
	ior
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	12
	ldcI	10
	xor
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	2147483647
	incI	5
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	-2147483648
	decI	1
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	-1
	ldcI	1
	grtI
	lao	&0
	cspI	printf
	purI
	mst
	ldcA	-1
	ldcA	1
	grtA
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	-1
	ldcI	1
	lesI
	lao	&0
	cspI	printf
	purI
	mst
	ldcA	-1
	ldcA	1
	lesA
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	3
	ldcI	3
	equI
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	3
	ldcI	3
	neqI
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	3
	ldcI	3
	leqI
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	2
	ldcI	3
	geqI
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	4
	tstI	4
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	4
	tstI	5
	lao	&0
	cspI	printf
	purI
	ldcI	0
	retI
