#!/bin/sh
# The end-to-end scripts' launcher (see common.sh): the game with every random generator
# fixed, so that a run repeats itself.
exec "$BSK_E2E_EXECUTABLE" --seed "${BSK_E2E_SEED:-1}" "$@"
