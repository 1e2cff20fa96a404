# Shared by the end-to-end scripts: failure counting and PNG sizes. Source it.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

png_size() {  # width and height from the IHDR chunk
  od -An -tu1 -j16 -N8 "$1" | awk '{printf "%d %d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}
