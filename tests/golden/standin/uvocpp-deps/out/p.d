p.o: p.u inc/defs.u
