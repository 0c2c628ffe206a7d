#!/usr/bin/env python3
"""The text-id check on small trees: numbers and constants found where the compiler would find
them, loads through a file's own helper, and what is passed over (run-time ids, comments, literals,
sentinels, look-alike functions)."""
import os
import unittest

import planted_tree


STRINGS = '<?xml version="1.0" encoding="UTF-8"?>\n<Strings>\n%s</Strings>\n'


class TextIdCheckTest(unittest.TestCase):
    def tree(self, files, ids=(100, 101)):
        texts = ''.join(f'  <String id="{i}">text {i}</String>\n' for i in ids)
        return planted_tree.write_tree({'resources/en/strings-a.xml': STRINGS % texts, **files})

    def run_check(self, root):
        return planted_tree.run_check('check-text-ids', root)

    def test_present_texts_pass(self):
        root = self.tree({
            'program/a/A.cpp': 'constexpr UINT kTitle = 100;\nvoid f() { CLoadStr(kTitle); }\n',
            'shared-library/a/A.cpp': 'void f() { CLoadStr(101, L"x"); }\n',
        })
        self.assertEqual((0, ''), self.run_check(root))

    def test_a_bare_number_in_a_program_load_is_refused(self):
        root = self.tree({
            'program/a/A.cpp': 'constexpr UINT kOne = 100;\nCString text(UINT id) { return CLoadStr(id); }\n'
                               'void f(bool c) {\n    CLoadStr(101, L"x");\n    CLoadStr(c ? kOne : 101);\n'
                               '    text(100);\n    text(kOne); CLoadStr(kOne);\n    record.text(3, value);\n}\n',
            # A text() of another kind (a field's text by index) takes no text number.
            'program/b/B.cpp': 'auto text = [](int i) { return fields[i]; };\nvoid g() { text(2); }\n',
            # Outside program/ numbers are only looked up.
            'shared-library/c/C.cpp': 'void h() { CLoadStr(100); }\n',
        })
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        self.assertEqual(['program/a/A.cpp:4: CLoadStr(101)', 'program/a/A.cpp:5: CLoadStr(c ? kOne : 101)',
                          'program/a/A.cpp:6: text(100)'],
                         [line.split(' gives')[0] for line in out.splitlines()], out)

    def test_a_missing_number_or_constant_names_file_line_and_text(self):
        root = self.tree({
            'program/a/A.cpp': 'enum : UINT { kOne = 100, kTwo, kThree };\n'
                               'void f() {\n    CLoadStr(kThree);\n    AfxMessageBox(777);\n}\n',
        })
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        self.assertIn('program/a/A.cpp:3: CLoadStr(kThree) loads text 102', out)
        self.assertIn('program/a/A.cpp:4: AfxMessageBox(777) loads text 777', out)
        self.assertEqual(2, len(out.splitlines()), out)

    def test_constants_are_found_where_the_compiler_finds_them(self):
        root = self.tree({
            # The same name in two files, each its own; one from the file's own header, one
            # through an include, one by its namespace, and a choice between two.
            'program/a/A.h': 'class A { static constexpr UINT kHeader = 100; };\n',
            'program/a/A.cpp': '#include "program/a/A.h"\n#include "program/b/Texts.h"\n'
                               'constexpr UINT kLocal = 101;\n'
                               'void f(bool c) { CLoadStr(kHeader); CLoadStr(kLocal); CLoadStr(kIncluded);\n'
                               '    CLoadStr(texts::kScoped); CLoadStr(c ? kLocal : kHeader); }\n',
            'program/b/Texts.h': 'constexpr int kIncluded = 100;\nnamespace texts {\nconstexpr UINT kScoped = 101;\n}\n',
            'program/b/B.cpp': 'constexpr UINT kLocal = 500;\nvoid g() { CLoadStr(kLocal); }\n',
        })
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        self.assertEqual(['program/b/B.cpp:2: CLoadStr(kLocal) loads text 500, which resources/en lacks'],
                         out.splitlines())

    def test_a_files_own_helper_is_followed_to_its_calls(self):
        root = self.tree({
            'program/a/A.cpp': 'namespace {\nvoid prompt(UINT id, const wchar_t* fallback) {\n'
                               '    Show(CLoadStr(id, fallback));\n}\n}\n'
                               'void f() {\n    prompt(100, L"a");\n    prompt(600, L"b");\n}\n',
            # A helper of the same name elsewhere takes no text.
            'program/b/B.cpp': 'void prompt(int rows, int cols);\nvoid g() { prompt(700, 3); }\n',
        })
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        self.assertEqual(['program/a/A.cpp:8: prompt(600) loads text 600, which resources/en lacks'],
                         out.splitlines())

    def test_what_cannot_be_known_here_is_passed_over(self):
        root = self.tree({
            'program/a/A.cpp': '// CLoadStr(900) in a comment\n/* AfxMessageBox(901) */\n'
                               'const wchar_t* s = L"CLoadStr(902)";\n'
                               'CString title(UINT text) { return CLoadStr(text); }\n'
                               'void f(const Row& row, UINT id) {\n    CLoadStr(id); CLoadStr(row.text);\n'
                               '    CLoadStr(ids[3]); title(0);\n'
                               '    String(903);\n    library.String(101);\n}\n',
        })
        self.assertEqual((0, ''), self.run_check(root))

    def test_texts_in_tables_are_read_from_the_tables(self):
        root = self.tree({
            # An array of texts, a table of records read by field, and a table of another record
            # with a field of the same name that a typed loop does not read.
            'program/a/A.cpp': 'constexpr UINT kHeaders[] = {100, 801};\n'
                               'struct Named { int key; UINT text; };\n'
                               'constexpr Named kNamed[] = {{1, 101}, {2, 802}, {.key = 3, .text = 803}};\n'
                               'struct Other { UINT text; int key; };\n'
                               'constexpr Other kOther[] = {{5, 1}};\n'
                               'void f(int i) {\n    CLoadStr(kHeaders[i]);\n'
                               '    for (const Named& named : kNamed) CLoadStr(named.text);\n'
                               '    CLoadStr(UINT(kNamed[i].text));\n}\n',
            # A run table: each code of a run has the next text of the run.
            'program/b/B.cpp': 'struct CodeRun { int first; int last; UINT firstText; };\n'
                               'constexpr CodeRun kRuns[] = {{0, 1, 100}, {7, 9, 200}};\n'
                               'CString text(UINT id) { return CLoadStr(id); }\n'
                               'void g(int error) {\n    for (const CodeRun& run : kRuns) {\n'
                               '        if (error < run.first || error > run.last) continue;\n'
                               '        text(UINT(run.firstText + (error - run.first)));\n    }\n}\n',
        }, ids=(100, 101, 200, 201))
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        faults = [line.split(' which')[0] for line in out.splitlines()]
        self.assertEqual(['program/a/A.cpp:7: CLoadStr(kHeaders[i]) loads text 801,',
                          'program/a/A.cpp:8: CLoadStr(named.text) loads text 802,',
                          'program/a/A.cpp:8: CLoadStr(named.text) loads text 803,',
                          'program/a/A.cpp:9: CLoadStr(UINT(kNamed[i].text)) loads text 802,',
                          'program/a/A.cpp:9: CLoadStr(UINT(kNamed[i].text)) loads text 803,',
                          'program/b/B.cpp:7: text(UINT(run.firstText + (error - run.first))) loads text 202,'],
                         faults)

    def test_rows_built_by_functions_and_pair_lists_are_read(self):
        root = self.tree({
            'program/a/Dlg.h': 'class Dlg {\n    struct Row { int kind; UINT caption; };\n'
                               '    struct Group { UINT caption; std::vector<Row> rows; };\n'
                               '    std::vector<Group> groups_;\n};\n',
            'program/a/Dlg.cpp': '#include "program/a/Dlg.h"\n'
                                 'std::vector<CString> entries(std::initializer_list<std::pair<UINT, int>> list) {\n'
                                 '    std::vector<CString> out;\n'
                                 '    for (auto [text, data] : list) out.push_back(CLoadStr(text));\n'
                                 '    return out;\n}\n'
                                 'Dlg::Row Dlg::row(int kind, UINT caption, std::initializer_list<std::pair<UINT, int>> list) {\n'
                                 '    entries(list);\n    return {kind, caption};\n}\n'
                                 'void Dlg::define() {\n'
                                 '    groups_.push_back({100, {row(1, 101, {{102, 0}, {903, 1}}), row(2, 904)}});\n'
                                 '    groups_.push_back({905, {}});\n}\n'
                                 'void Dlg::build(const Group& group) {\n    CLoadStr(group.caption);\n'
                                 '    for (const Row& r : group.rows) CLoadStr(r.caption);\n}\n',
            # Choices between several constants, a first text with an offset, an assigned field.
            'shared-library/b/B.cpp': 'constexpr UINT kFirst = 100, kMissing = 906;\n'
                               'struct Prompt { UINT text; int count; };\n'
                               'Prompt make(int a) { Prompt p{}; p.text = a ? 101 : 907; return p; }\n'
                               'void g(int i, const Prompt& p) {\n'
                               '    CLoadStr(i == 0 ? kFirst : i == 1 ? 101 : kMissing);\n'
                               '    CLoadStr(kFirst + UINT(i)); CLoadStr(UINT(908 + i - 1)); CLoadStr(kFirst + 1);\n'
                               '    CLoadStr(p.text);\n}\n',
        }, ids=(100, 101, 102))
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        loaded = sorted(int(line.split('loads text ')[1].split(',')[0]) for line in out.splitlines())
        self.assertEqual([903, 904, 905, 906, 907, 908], loaded, out)

    def test_unreadable_resources_give_two(self):
        root = self.tree({'program/a/A.cpp': 'void f() { CLoadStr(100); }\n'})
        with open(os.path.join(root, 'resources', 'en', 'strings-a.xml'), 'w') as f:
            f.write('<Strings><String id="100">open')
        code, out = self.run_check(root)
        self.assertEqual(2, code)
        self.assertIn('strings-a.xml', out)


if __name__ == '__main__':
    unittest.main()
