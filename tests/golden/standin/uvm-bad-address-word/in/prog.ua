; a word that starts inside memory and ends outside it
p	main
	ldcA	196606
	indI	0
	retI
