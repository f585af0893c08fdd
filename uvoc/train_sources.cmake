# The programs the instrumented compiler is trained on, besides the large
# generated one (train.cmake), relative to the source tree.  A fixed list:
# the profile must not change whenever a test is added.  Each compiles
# without an error.
set(uvoc_training_sources
    examples/hello.u
    tests/e2e/guide/in/guide.u
    tests/e2e/statements/in/statements.u
    tests/e2e/structs/in/structs.u
    tests/e2e/strings/in/strings.u
    tests/e2e/wait/in/wait.u
    tests/e2e/foreach/in/foreach.u
    tests/e2e/funcptr/in/funcptr.u)
