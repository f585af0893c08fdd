; a call far past the end of the image
p	main
	ent	0
	mst
	ldcA	60000
	cuiI
	retI
