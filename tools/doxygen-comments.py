#!/usr/bin/env python3
"""Doxygen's input filter: our headers' // comments as Doxygen descriptions.

A comment on the lines above a declaration describes it (///), one beside it describes
the declaration it ends (///<). A getter and its setter share a description by standing
in a member group (//@{ ... //@}). The comment at the top of a header, above
#pragma once, describes the exported class it begins with ("TName: ..."), else the
header's first exported class; dashed section rules stay
plain comments, and so does a comment followed by a blank line or by a member group
(//@{): it heads a section, and what follows carries its own description.

With --public-only (the engine's headers), protected members are left out like private
ones: they are the hooks between the engine and the platform, not API for programs.
"""
import re
import sys

RULE = re.compile(r"\s*// -{5,}")
ABOVE = re.compile(r"^(\s*)//(?!/)")
BESIDE = re.compile(r"([;,{}])\s*//(?![/@])\s?")

EXPORTED_CLASS = re.compile(r"^class QALIX_EXPORT (\w+)")
PROTECTED = re.compile(r"^(\s*)protected:")

public_only = "--public-only" in sys.argv[1:-1]

past_top = False
top_comment = []
exported = []
with open(sys.argv[-1], encoding="utf-8") as header:
    lines = header.readlines()


def heads_section(index):
    """The comment at index is part of a block that a //@{ line or a blank line follows."""
    while index < len(lines) and lines[index].lstrip().startswith("//"):
        if lines[index].lstrip().startswith("//@{"):
            return True
        index += 1
    return index < len(lines) and not lines[index].strip()


for index, line in enumerate(lines):
    if line.startswith("#pragma once"):
        past_top = True
    if not past_top and line.startswith("//"):
        top_comment.append(line[2:].strip())
    if past_top and not RULE.match(line):
        if line.lstrip().startswith("//"):
            if line.lstrip().startswith("//@") or not heads_section(index):
                line = ABOVE.sub(r"\1///", line)
        else:
            line = BESIDE.sub(r"\1 ///< ", line, count=1)
    if public_only:
        line = PROTECTED.sub(r"\1private:", line)
    found = EXPORTED_CLASS.match(line)
    if found:
        exported.append(found.group(1))
    sys.stdout.write(line)
named = top_comment[0].split(":", 1)[0] if top_comment else None
main_class = named if named in exported else (exported[0] if exported else None)
if main_class and top_comment:
    sys.stdout.write("/*! \\class %s\n%s */\n" % (main_class, "\n".join(top_comment)))
