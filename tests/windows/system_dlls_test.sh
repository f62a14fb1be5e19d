#!/bin/sh
# The Windows programs need only the DLLs that come with Windows (everything else is linked in),
# and each has the subsystem it is meant to: prism.exe a window program, console\prism.exe a console one.
# Usage: system_dlls_test.sh OBJDUMP PRISM_EXE PRISM_COM
set -u
objdump=$1 exe=$2 com=$3
system="advapi32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 setupapi shell32 user32 version winmm"
status=0
for program in "$exe" "$com"; do
  dlls=$("$objdump" -p "$program" | awk '/DLL Name:/ { print tolower($3) }')
  [ -n "$dlls" ] || { echo "FAIL: objdump lists no DLL for $program"; status=1; }
  for dll in $dlls; do
    case " $system " in
      *" ${dll%.dll} "*) ;;
      *) echo "FAIL: $program needs $dll, which Windows does not bring"; status=1 ;;
    esac
  done
  echo "$(basename "$program") needs:" $dlls
done
"$objdump" -p "$exe" | grep -q 'Subsystem.*Windows GUI' || { echo "FAIL: $exe is no GUI program"; status=1; }
"$objdump" -p "$com" | grep -q 'Subsystem.*Windows CUI' || { echo "FAIL: $com is no console program"; status=1; }
exit $status
