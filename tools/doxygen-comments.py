#!/usr/bin/env python3
"""Doxygen's input filter: our headers' // comments as Doxygen descriptions.

A comment on the lines above a declaration describes it (///), one beside it describes
the declaration it ends (///<). A getter and its setter share a description by standing
in a member group (//@{ ... //@}). The comment at the top of a header, above
#pragma once, describes the header's first exported class; dashed section rules stay
plain comments.
"""
import re
import sys

RULE = re.compile(r"\s*// -{5,}")
ABOVE = re.compile(r"^(\s*)//(?!/)")
BESIDE = re.compile(r"([;,{}])\s*//(?![/@])\s?")

EXPORTED_CLASS = re.compile(r"^class QALIX_EXPORT (\w+)")

past_top = False
top_comment = []
main_class = None
with open(sys.argv[1], encoding="utf-8") as header:
    for line in header:
        if line.startswith("#pragma once"):
            past_top = True
        if not past_top and line.startswith("//"):
            top_comment.append(line[2:].strip())
        if past_top and not RULE.match(line):
            if line.lstrip().startswith("//"):
                line = ABOVE.sub(r"\1///", line)
            else:
                line = BESIDE.sub(r"\1 ///< ", line, count=1)
        found = EXPORTED_CLASS.match(line)
        if found and main_class is None:
            main_class = found.group(1)
        sys.stdout.write(line)
if main_class and top_comment:
    sys.stdout.write("/*! \\class %s\n%s */\n" % (main_class, "\n".join(top_comment)))
