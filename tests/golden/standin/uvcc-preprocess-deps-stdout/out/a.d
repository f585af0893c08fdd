a.o: a.u inc/defs.u
