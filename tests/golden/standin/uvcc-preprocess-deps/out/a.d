a.i: a.u inc/defs.u
