; Addresses: data labels and names with offsets, indexing, pointer
; differences, stores through addresses, strings.
l	&0
dC	'%d',10,0
p	arr
dI	10
dI	20
dI	30
dI	40
l	&20
dC	'line',0
l	&25
dC	'%5d|%-5d|%05d|%x|%u|%s|%c|%%',10,0
l	&55
dC	'ok',0
p	main
	ent	0
; arr[2] by name and offset
	mst
	ldoI	arr+8
	lao	&0
	cspI	printf
	purI
; arr[3] with inx
	mst
	lao	arr
	ldcI	3
	inxI	4
	lao	&0
	cspI	printf
	purI
; (&arr[1])[1] with ixa, then ind with a byte offset
	mst
	lao	arr
	ldcI	1
	ixa	4
	indI	4
	lao	&0
	cspI	printf
	purI
; a negative index: arr[3 - 1] through ixa -1
	mst
	lao	arr+12
	ldcI	-1
	ixa	4
	indI	0
	lao	&0
	cspI	printf
	purI
; &arr[3] - &arr[0] and the other way round
	mst
	lao	arr+12
	lao	arr
	subA	4
	lao	&0
	cspI	printf
	purI
	mst
	lao	arr
	lao	arr+12
	subA	4
	lao	&0
	cspI	printf
	purI
; a store through an address leaves the value: prints 99, then arr[1]
	mst
	lao	arr+4
	ldcI	99
	stoI
	lao	&0
	cspI	printf
	purI
	mst
	ldoI	arr+4
	lao	&0
	cspI	printf
	purI
; sro leaves the value too
	mst
	ldcI	5
	sroI	arr
	lao	&0
	cspI	printf
	purI
; dup: 6 + 6
	mst
	ldcI	6
	dupI
	add
	lao	&0
	cspI	printf
	purI
; a string: puts, and its second byte with inxC
	mst
	lao	&20
	cspI	puts
	purI
	mst
	lao	&20
	ldcI	1
	inxC	1
	ordC
	lao	&0
	cspI	printf
	purI
; &20+2 is the address of "ne"
	mst
	lao	&20+2
	cspV	puts
; printf's conversions; then the count of bytes it wrote
	mst
	mst
	ldcC	122
	ordC
	lao	&55
	ldcI	-1
	ldcI	255
	ldcI	-42
	ldcI	42
	ldcI	42
	lao	&25
	cspI	printf
	lao	&0
	cspI	printf
	purI
	ldcI	0
	retI
