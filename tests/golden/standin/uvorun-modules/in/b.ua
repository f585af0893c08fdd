p	shared
dI	1000
; add3(a, b, c) = a + b + c + shared
p	add3
	ent	0
	lodI	0
	lodI	4
	add
	lodI	8
	add
	ldoI	shared
	add
	retI
