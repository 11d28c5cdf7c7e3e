#!/usr/bin/env bash
# Plays the game through its real windows, as a person would, by mouse and keys only, on a
# virtual display: the start screen, a new game with two people and two computer parties, turns
# in hot seat, a save, a quit, a new start of the program, the load of that save, the rest of the
# campaign, election night and the high scores. Every screen passed is photographed into the
# review folder; the run fails on a message box that reports an error, on a window left open
# behind another, and on a step that does not change what it should.
#
# usage: whole_game.sh <program folder> <review folder> <camera> [scenario name]
set -uo pipefail

program_folder=$1
review=$2
camera=$3
scenario=${4:-}
mkdir -p "$review"

for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "whole game: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done

work=$(mktemp -d)
display=""
game_pid=""
shot_prefix=play${scenario:+_$scenario}

finish() {
  # For a look at where a run stopped: leave the display and the program up.
  [ -n "${WHOLE_GAME_KEEP:-}" ] && { echo "whole game: left running on $DISPLAY, home $HOME"; return; }
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "whole game: FAILED: $*"
  shot failure
  echo "whole game: the windows open:"
  windows
  [ -f "$work/game.log" ] && { echo "whole game: the program printed:"; cat "$work/game.log"; }
  exit 1
}

# A display of our own, the size of the game's windows.
for n in $(seq 140 199); do
  [ -e /tmp/.X$n-lock ] && continue
  Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  if kill -0 "$xvfb_pid" 2>/dev/null; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "whole game: no virtual display could be started"; exit 1; }
export DISPLAY=$display
# The player's folders (documents, saved games, options, high scores) live in a home of the run's own.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME/Documents" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

step=0
shot() {
  step=$((step + 1))
  QT_QPA_PLATFORM=xcb "$camera" "$(printf '%s/%s_%02d_%s.png' "$review" "$shot_prefix" "$step" "$1")" 2>/dev/null
}
probe() { QT_QPA_PLATFORM=xcb "$camera" - "$@" 2>/dev/null | tr '\n' ' '; }
# The program's mapped windows, top of the stack first: "id WxH+X+Y title".
windows() {
  xwininfo -root -tree 2>/dev/null | awk '/^ +0x/ && $0 !~ /Qt Selection Owner/ && $0 !~ / 1x1\+/ { print }'
}
window_count() { windows | wc -l; }
# A window as wide as the screen is one of the game's screens, not a message.
is_screen() { echo "$1" | grep -q -E ' (7[0-9][0-9]|8[0-9][0-9])x[0-9]+\+'; }
top_is_screen() { local top; top=$(windows | head -n 1); is_screen "$top" && ! echo "$top" | grep -q '"Hustings - General Election'; }

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; }
key() { xdotool key "$1"; sleep "${2:-0.6}"; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.3; }

# Waits until a rectangle ("x,y,w,h") of the screen changes from what it shows now; fails after
# the given seconds with the given reason.
wait_change() {
  local rect=$1 seconds=$2 reason=$3 before
  before=$(probe "$rect")
  local deadline=$((SECONDS + seconds))
  while [ "$(probe "$rect")" = "$before" ]; do
    [ $SECONDS -ge $deadline ] && fail "$reason"
    sleep 0.3
  done
}
# Runs a command (a click, a key) and fails when the rectangle it should change stays the same.
expect_change() {
  local rect=$1 reason=$2 before
  shift 2
  before=$(probe "$rect")
  "$@"
  local deadline=$((SECONDS + 8))
  while [ "$(probe "$rect")" = "$before" ]; do
    [ $SECONDS -ge $deadline ] && fail "$reason"
    sleep 0.3
  done
}
# Waits until a rectangle shows the same picture twice in a row.
settle() {
  local rect=${1:-0,0,800,600} last now deadline=$((SECONDS + ${2:-20}))
  last=$(probe "$rect")
  while :; do
    sleep 0.4
    now=$(probe "$rect")
    [ "$now" = "$last" ] && return 0
    [ $SECONDS -ge $deadline ] && return 0
    last=$now
  done
}
# Waits for a window count, or fails.
wait_windows() {
  local want=$1 seconds=$2 reason=$3 deadline=$((SECONDS + $2))
  while [ "$(window_count)" -ne "$want" ]; do
    [ $SECONDS -ge $deadline ] && fail "$reason (windows: $(window_count), wanted $want)"
    sleep 0.3
  done
}
# The message boxes say what they are in their window titles; an error's title says so.
check_no_error_box() {
  local titles
  titles=$(windows | grep -i -E '"(File Error|Error[^"]*|Internal Error)"' || true)
  [ -z "$titles" ] || fail "an error message is open: $titles"
}

start_program() {
  (cd "$program_folder" && exec ./hustings >>"$work/game.log" 2>&1) &
  game_pid=$!
  # The splash, then the start screen.
  local deadline=$((SECONDS + 30))
  until windows | grep -q '"Hustings - General Election'; do
    [ $SECONDS -ge $deadline ] && fail "the program showed no window"
    sleep 0.3
  done
  sleep 2
  settle 0,440,800,160
}

stop_program() {
  local deadline=$((SECONDS + 15))
  while kill -0 "$game_pid" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "the program did not end when asked to quit"
    sleep 0.3
  done
  wait "$game_pid" 2>/dev/null
  game_pid=""
}

# ---- The start screen and a new game ---------------------------------------------------------
start_program
shot start_screen
check_no_error_box
start_new_game_button=$(probe 30,448,137,23)

expect_change 100,380,600,160 "New Game opened no scenario selection" click 98 459 1.5
settle 100,380,600,160
shot scenario_selection
# The second party from Computer to Off to Human.
expect_change 170,515,240,25 "the player type did not change" click 307 526
expect_change 170,515,240,25 "the player type did not change" click 307 526
shot two_people
# The leaders, one screen per party.
for party in 1 2 3 4 5; do
  expect_change 100,40,620,160 "the leader screen did not move on (party $party)" click 737 185 1.5
  settle 100,40,620,160
  [ $party -eq 1 ] && shot leader_selection
done
# The main window opens with the first person's welcome.
sleep 2
settle
shot first_turn
check_no_error_box

# Closes the messages a turn opens, one by one, photographing each kind once.
declare -A seen_boxes
dismiss_messages() {
  local deadline=$((SECONDS + 60)) top geometry
  while [ "$(window_count)" -gt 1 ]; do
    [ $SECONDS -ge $deadline ] && fail "messages kept coming"
    check_no_error_box
    top=$(windows | head -n 1)
    # A whole screen on top is not a message: the caller knows what it is.
    is_screen "$top" && return 0
    geometry=$(echo "$top" | grep -o -E '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | head -n 1)
    if [ -z "${seen_boxes[$geometry]:-}" ]; then
      seen_boxes[$geometry]=1
      shot "message_${geometry%%+*}"
    fi
    local id
    id=$(echo "$top" | awk '{ print $1 }')
    key space 0.8
    windows | grep -q "^ *$id " && { sleep 1; windows | grep -q "^ *$id " && fail "a message did not close on space: $top"; }
  done
}

# The date line of the main window's player box changes with every day.
date_line=540,40,240,30
end_turn() {
  dismiss_messages
  click 763 557 1
  # The next person's turn (the same day) or the next day: the player box changes.
  local deadline=$((SECONDS + 60))
  while [ "$(window_count)" -le 1 ] && [ "$(probe 540,40,240,150)" = "$1" ]; do
    [ $SECONDS -ge $deadline ] && fail "ending the turn changed nothing"
    sleep 0.3
  done
  sleep 0.5
}
play_turn() {
  dismiss_messages
  local box
  box=$(probe 540,40,240,150)
  end_turn "$box"
}

saves="$HOME/Documents/Hustings - General Election/savegames"
wait_title() {
  local title=$1 seconds=$2 deadline=$((SECONDS + $2))
  until windows | grep -q "\"$title\""; do
    [ $SECONDS -ge $deadline ] && fail "no window titled \"$title\" came"
    sleep 0.3
  done
  sleep 0.5
}
open_options() {
  dismiss_messages
  click 47 17 1.2
  wait_windows 2 10 "the options button opened no options window"
}
save_game() {
  open_options
  click 402 279 1
  wait_title "Save Game As" 10
  shot save_dialog
  rm -f "$saves/Hustings.sav"
  click 650 412 1.5
  dismiss_messages
  [ -s "$saves/Hustings.sav" ] || fail "the save wrote no saved game"
}
quit_game() {
  open_options
  click 402 215 1
  wait_windows 3 10 "Quit Game asked nothing"
  shot quit_question
  click 347 373 1
  stop_program
}
load_game() {
  click 242 459 1
  wait_title "Load Game" 10
  shot load_dialog
  type_text "Hustings.sav"
  key Return 2
  settle
}

play_turn
settle
shot second_person
play_turn
shot second_day
save_game
shot saved
quit_game

start_program
shot start_again
load_game
shot loaded
check_no_error_box

# The rest of the campaign, both people ending their turns, up to election night.
turns=0
while :; do
  play_turn
  turns=$((turns + 1))
  top_is_screen && break
  [ $turns -gt 120 ] && fail "the campaign did not reach election night"
  [ $((turns % 20)) -eq 0 ] && shot "campaign_turn_$turns"
done
echo "whole game: election night after $turns more turns"
shot election_night
[ -n "${WHOLE_GAME_KEEP:-}" ] && exit 0

# The count, fast: the night's fast-forward button, then its check mark now and then. While the
# count runs the check mark asks whether to leave before the end; the answer is No. Once the
# count is over it closes the night.
expect_change 520,40,260,380 "the count did not move" click 28 20 3
night_end=$((SECONDS + 900))
while :; do
  [ $SECONDS -ge $night_end ] && fail "election night did not end"
  sleep 10
  click 770 20 1.5
  top=$(windows | head -n 1)
  if echo "$top" | grep -q ' 346x245+'; then
    shot_once=${shot_once:-$(shot leave_night_question; echo 1)}
    click 452 373 1
    continue
  fi
  break
done
echo "whole game: the night is over"
settle
shot after_the_night
# What follows the night: the winners' messages and tables for the people who reached their
# goals, then the start screen. Photograph each screen on top until the start screen is back.
after_end=$((SECONDS + 120))
while :; do
  [ $SECONDS -ge $after_end ] && fail "the start screen did not come back after the night"
  check_no_error_box
  top=$(windows | head -n 1)
  if echo "$top" | grep -q ' 346x245+'; then dismiss_messages; continue; fi
  if [ "$(probe 30,448,137,23)" = "$start_new_game_button" ]; then break; fi
  shot after_the_night_screen
  key space 2
done
shot start_after_the_night

# The high scores from the start screen, with the night's entries.
expect_change 0,0,800,600 "High Scores opened nothing" click 386 459 2
shot high_scores

echo "whole game: passed"
