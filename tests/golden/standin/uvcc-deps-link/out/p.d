p.ux: main.u defs.u
p.ux: helper.u
