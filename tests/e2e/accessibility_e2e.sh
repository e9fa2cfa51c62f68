#!/usr/bin/env bash
# The program as a screen reader finds it through AT-SPI: the main window a
# dialog named by its title, its buttons and label by their texts, and the
# listing a text whose contents are the listing's.
#   accessibility_e2e.sh <program>     (under xvfb-run -a)
# Qt's accessibility bridge is switched on as a screen reader switches it on
# for every program of the session (QT_LINUX_ACCESSIBILITY_ALWAYS_ON here).
set -eEuo pipefail
program=$1
work=$(mktemp -d)
. "$(dirname "$0")/lib.sh"
trap 'fail "line $LINENO: $BASH_COMMAND"' ERR
[ -x "$program" ] || fail "no program $program"
# Debian's python3 carries the GObject bindings, not one first on PATH.
python=/usr/bin/python3
tree=$(dirname "$0")/atspi_tree.py

if [ -z "${ZEMBRIK_IN_BUS:-}" ]; then
  rm -rf "$work"
  exec env ZEMBRIK_IN_BUS=1 dbus-run-session -- "$0" "$@"
fi
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -m 0700 "$XDG_RUNTIME_DIR"
"$program" >"$work/main.log" 2>&1 &
main_pid=$!
pids+=("$main_pid")
registered() { "$python" "$tree" ZembrikMD5 >"$work/tree" 2>"$work/atspi.log"; }
wait_until 30 registered || fail "the program is not on the accessibility bus"

# The nodes down to the window's children; the listing's own parts (viewport,
# scroll bars) below them are Qt's.
rule=$(printf '─%.0s' $(seq 45))
expected="application | ZembrikMD5
  dialog | KestovaMD5生成器
    push button | 清空
    push button | 退出
    text | 摘要列表 | 序号	MD5					文件\\n$rule\\n
    push button | 浏览
    label | 可将多个文件直接拖放到窗口以生成MD5"
if ! diff <(printf '%s\n' "$expected") <(grep -v '^      ' "$work/tree") >"$work/diff"; then
  cat "$work/diff" >&2
  fail "the accessible tree differs"
fi
# With the bridge on, the program still ends cleanly: Esc, exit status 0.
main=$(visible_window "$main_pid")
x windowfocus --sync "$main"
x key Escape
wait_until 10 not alive "$main_pid" || fail "Esc did not end the program"
exited_cleanly "$main_pid" "the program (Esc)"
echo "accessible: dialog named by its title, buttons, listing text, label; Esc ends it"
