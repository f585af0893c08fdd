; the null address with an offset: refused before the offset is added
p	main
	ent	0
	ldcA	0
	indI	4
	retI
