; the list of case addresses lacks its null end
p	main
	ent	0
	mst
	ldcA	4
	ldcI	5
	cspI	recvl
	retI
