; Char values: kept in a slot as a signed byte.
l	&0
dC	'%d',10,0
l	&4
dC	'%c%c',10,0
p	byte
dC	255
p	main
;
; c = -4
; d = -8
;
	ent	8
; constants keep their low byte: 300 -> 44, 200 -> -56
	mst
	ldcC	300
	ordC
	lao	&0
	cspI	printf
	purI
	mst
	ldcC	200
	ordC
	lao	&0
	cspI	printf
	purI
; char steps wrap: 127 + 1 -> -128, -128 - 1 -> 127
	mst
	ldcC	127
	incC	1
	ordC
	lao	&0
	cspI	printf
	purI
	mst
	ldcC	-128
	decC	1
	ordC
	lao	&0
	cspI	printf
	purI
; conversions: 511 -> -1; the address 321 -> 65, printed as 'A'
	mst
	ldcI	511
	chrI
	ordC
	lao	&0
	cspI	printf
	purI
	mst
	ldcC	105
	ordC
	ldcA	321
	chrA
	ordC
	lao	&4
	cspI	printf
	purI
; a byte of data: 255 reads as -1
	mst
	ldoC	byte
	ordC
	lao	&0
	cspI	printf
	purI
; a local char slot keeps the low byte of 258, and strC leaves the stored char 2
	mst
	ldcI	258
	strC	-4
	lao	&0
	cspI	printf
	purI
	mst
	lodC	-4
	ordC
	lao	&0
	cspI	printf
	purI
; stoC stores 385 as the byte 129 and leaves the stored char -127
	mst
	lda	-8
	ldcI	385
	stoC
	ordC
	lao	&0
	cspI	printf
	purI
	mst
	lodC	-8
	ordC
	lao	&0
	cspI	printf
	purI
; chars compare signed: 200 (-56) < 10
	mst
	ldcC	200
	ldcC	10
	lesC
	lao	&0
	cspI	printf
	purI
; adrC keeps the value: -1 as an address compares above 1
	mst
	ldcC	-1
	adrC
	ldcA	1
	grtA
	lao	&0
	cspI	printf
	purI
; sroC leaves the stored char too: 300 -> 44
	mst
	ldcI	300
	sroC	byte
	ordC
	lao	&0
	cspI	printf
	purI
; sroC into the data byte, read back through its address with indC
	ldcI	65
	chrI
	sroC	byte
	purC
	mst
	lao	byte
	indC	0
	ordC
	lao	&0
	cspI	printf
	purI
	ldcI	0
	retI
