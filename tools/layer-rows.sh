# Sourced by the tools that read the table of layers (src/layers.txt). layer_rows <table> prints
# a line per row, its fields separated by "|": the folder, the platforms, the layers it may
# include (separated by spaces), and why.
layer_rows() {
  local folder platforms rest includes why
  while read -r folder platforms rest; do
    [[ -z $folder || $folder == \#* ]] && continue
    includes=${rest%% : *}
    why=
    [[ $rest == *" : "* ]] && why=${rest#* : }
    printf '%s|%s|%s|%s\n' "$folder" "$platforms" "$(echo $includes)" "$why"
  done <"$1"
}
