#!/usr/bin/env python3
"""The clang check on a small build: each source compiled as its entry says (its defines and
include folders), refused sources named with clang's error, the tests' sources left out unless
asked for, and a missing build told."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

import planted_tree

CHECK = os.path.join(planted_tree.SCRIPTS, 'check-clang')


def build_folder(root, sources):
    """A build folder whose compile_commands.json compiles each source with -DNEEDED and an include
    folder of the tree's own, as CMake writes them."""
    build = tempfile.mkdtemp()
    entries = [{
        'directory': build,
        'command': f'/usr/bin/c++ -DNEEDED -I{root}/include -O2 -Wall -Werror -std=c++20 '
                   f'-o {name}.o -c {root}/{name}',
        'file': f'{root}/{name}',
    } for name in sources]
    with open(os.path.join(build, 'compile_commands.json'), 'w') as f:
        json.dump(entries, f)
    return build


def run(build, *extra):
    done = subprocess.run([sys.executable, CHECK, '--build', build, '--jobs', '2', *extra],
                          capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class ClangCheckTest(unittest.TestCase):
    def test_each_source_compiles_as_its_entry_says_and_a_refused_one_is_named(self):
        root = planted_tree.write_tree({
            'include/shown.h': 'inline int shown() { return 1; }\n',
            'a/Good.cpp': '#ifndef NEEDED\n#error the entry\'s defines are missing\n#endif\n'
                          '#include "shown.h"\nint good() { return shown(); }\n',
            'a/Bad.cpp': 'int bad() { return undeclared_name; }\n',
            'tests/BadTest.cpp': 'int worse() { return also_undeclared; }\n',
        })
        build = build_folder(root, ['a/Good.cpp', 'a/Bad.cpp', 'tests/BadTest.cpp'])
        code, out = run(build, '--root', root)
        self.assertEqual(1, code, out)
        self.assertIn(f'{root}/a/Bad.cpp: clang refuses it', out)
        self.assertIn('undeclared_name', out)
        self.assertNotIn('Good.cpp', out)
        self.assertNotIn('BadTest.cpp', out)
        self.assertIn('1 of 2 sources accepted', out)

        code, out = run(build, '--root', root, '--all')
        self.assertEqual(1, code, out)
        self.assertIn('BadTest.cpp: clang refuses it', out)

    def test_a_build_without_its_compile_commands_is_told(self):
        code, out = run(tempfile.mkdtemp())
        self.assertEqual(2, code)
        self.assertIn('compile_commands.json is missing', out)


if __name__ == '__main__':
    unittest.main()
