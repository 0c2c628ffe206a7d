#!/usr/bin/env python3
"""The layer check on small trees: allowed and refused includes, sub-folder rules, and no exceptions."""
import os
import unittest

import planted_tree

SOURCE_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
PROGRAM_RULES = os.path.join(SOURCE_ROOT, 'program', 'layers.rules')


def real_rules(tree):
    with open(os.path.join(SOURCE_ROOT, tree, 'layers.rules')) as f:
        return f.read()


RULES = """\
low:
mid: low
driver: low mid/*Services.h !mid/*Dlg*.h
top: *
"""


class LayerCheckTest(unittest.TestCase):
    def tree(self, files, rules=RULES):
        return planted_tree.write_tree({'program/layers.rules': rules, **files})

    def run_check(self, root):
        return planted_tree.run_check('check-layers', root)

    def test_allowed_includes_pass(self):
        root = self.tree({
            'program/low/A.h': '#include "program/low/B.h"\n#include <vector>\n',
            'program/mid/M.cpp': '#include "program/low/A.h"\n',
            'program/driver/D.cpp': '#include "program/mid/CPointServices.h"\n#include "program/low/A.h"\n',
            'program/top/T.cpp': '#include "program/driver/D.h"\n#include "program/mid/MDlg.h"\n',
        })
        self.assertEqual((0, ''), self.run_check(root))

    def test_refused_include_names_file_line_and_rule(self):
        root = self.tree({'program/low/A.cpp': '// low\n#include "program/mid/M.h"\n'})
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        self.assertIn('program/low/A.cpp:2: includes program/mid/M.h', out)
        self.assertIn('program/layers.rules:1', out)

    def test_refusal_wins_when_it_matches_last(self):
        root = self.tree({'program/driver/D.cpp': '#include "program/mid/CPickDlgServices.h"\n'})
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        self.assertIn('program/driver/D.cpp:1', out)

    def test_a_sub_folder_with_a_rule_follows_its_own(self):
        rules = RULES + 'driver/sub: low driver mid/MDlg.h\n'
        root = self.tree({
            'program/driver/sub/S.cpp': '#include "program/mid/MDlg.h"\n#include "program/driver/sub/T.h"\n'
                                        '#include "program/driver/D.h"\n',
            'program/driver/D.cpp': '#include "program/driver/sub/S.h"\n',
        }, rules)
        self.assertEqual((0, ''), self.run_check(root))
        root = self.tree({'program/driver/sub/S.cpp': '#include "program/top/T.h"\n',
                          'program/driver/other/O.cpp': '#include "program/mid/MDlg.h"\n'}, rules)
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        self.assertIn('program/driver/sub/S.cpp:1', out)
        self.assertIn('rule of driver/sub/', out)
        self.assertIn('program/driver/other/O.cpp:1', out, 'a sub-folder without a rule follows its folder')

    def test_relative_includes_are_checked_as_the_folder_they_reach(self):
        root = self.tree({
            'program/low/A.h': '\n',
            'program/low/B.cpp': '#include "A.h"\n#include "../low/A.h"\n',
            'program/mid/M.cpp': '#include "../low/A.h"\n',
            'program/low/C.cpp': '#include "../mid/M.h"\n#include "program/low/../top/T.h"\n',
        })
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        self.assertEqual(['program/low/C.cpp:1: includes program/mid/M.h',
                          'program/low/C.cpp:2: includes program/top/T.h'],
                         [line.split(',')[0] for line in out.splitlines()])

    def test_a_member_is_defined_only_in_the_folder_of_its_class(self):
        header = ('class CStakeServices {\npublic:\n    virtual int Add(int point);\n    static int count_;\n'
                  '    struct Row { int text; };\n};\nenum class Kind : int { A };\n')
        root = self.tree({
            'program/low/CStakeServices.h': header,
            'program/low/CStakeServices.cpp': 'int CStakeServices::count_ = 0;\n'
                                              'int CStakeServices::Add(int point) { return point; }\n',
            'program/top/Uses.cpp': '#include "program/low/CStakeServices.h"\n'
                                    'namespace {\nconst int kFirst = CStakeServices::count_;\n'
                                    'class Local : public CStakeServices {\n'
                                    '    int Add(int p) override { return CStakeServices::Add(p); }\n};\n}\n'
                                    'int Local::Add(int p);\nstatic CStakeServices::Row row{1};\n'
                                    'void use() { CStakeServices::Add(2); }\n',
        })
        self.assertEqual((0, ''), self.run_check(root))
        root = self.tree({
            'program/low/CStakeServices.h': header,
            'program/top/Defaults.cpp': '// defaults\nnamespace {\n}\n'
                                        'int CStakeServices::Add(int point)\n{\n    return 0;\n}\n'
                                        'int CStakeServices::count_{3};\n'
                                        'int CStakeServices::Row::* field = nullptr;\n',
        })
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        self.assertEqual(['program/top/Defaults.cpp:4: defines CStakeServices::Add of low/',
                          'program/top/Defaults.cpp:8: defines CStakeServices::count_ of low/'],
                         [line.split(',')[0] for line in out.splitlines()])

    def test_an_exception_line_is_a_bad_rules_file(self):
        files = {'program/low/A.cpp': '#include "program/top/T.h"\n'}
        code, out = self.run_check(self.tree(files, RULES + 'except program/low/A.cpp program/top/T.h\n'))
        self.assertEqual(2, code, 'an upward include is never accepted by a listed exception')
        self.assertIn('layers.rules:5: the rules take no exceptions', out)

    def test_rules_that_run_in_a_loop_are_a_bad_rules_file(self):
        for rules, loop in [('low: mid\nmid: low\n', 'low -> mid -> low'),
                            ('a: b\nb: c/*Model.h\nc: survey\n    a\nsurvey:\n', 'a -> b -> c -> a'),
                            ('low:\nmid: low\ndriver: low\ndriver/sub: mid/x/*.h\nmid/x: driver/sub/*\n',
                             'driver/sub -> mid/x -> driver/sub')]:
            code, out = self.run_check(self.tree({}, rules))
            self.assertEqual(2, code, rules)
            self.assertIn(f'the rules run in a loop: {loop}', out)
        rules = 'low: low/*.h\nlow/sub: low\nmid: low !mid/*Dlg.h */*Services.h\ntop: *\n'
        self.assertEqual((0, ''), self.run_check(self.tree({}, rules)),
                         'a folder and its own sub-folder, refusals and patterns of any folder make no loop')

    def test_the_programs_rules_refuse_an_include_against_their_order(self):
        with open(PROGRAM_RULES) as f:
            rules = f.read()
        root = self.tree({
            'program/geodesy/Planted.cpp': '#include "program/gnss/G2.h"\n'
                                           '#include "program/roads/CRoadStakeServices.h"\n',
            'program/raw/Planted.cpp': '#include "program/calibration/CTransform.h"\n',
            'program/measure/Planted.cpp': '#include "program/totalstation/driver/T2.h"\n',
            'program/stakeout/Planted.cpp': '#include "program/roads/CAlignStakeDlg.h"\n'
                                            '#include "program/drawing/NDCModel.h"\n',
            'program/roads/Planted.cpp': '#include "program/stakeout/StkManager.h"\n'
                                         '#include "program/points/CStorePointServices.h"\n',
            'program/gnss/Planted.cpp': '#include "program/totalstation/CT2Services.h"\n'
                                        '#include "program/totalstation/driver/T2.h"\n',
        }, rules)
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        # A higher folder's service interface is refused as any of its headers is.
        self.assertEqual(['program/geodesy/Planted.cpp:1: includes program/gnss/G2.h',
                          'program/geodesy/Planted.cpp:2: includes program/roads/CRoadStakeServices.h',
                          'program/gnss/Planted.cpp:1: includes program/totalstation/CT2Services.h',
                          'program/gnss/Planted.cpp:2: includes program/totalstation/driver/T2.h',
                          'program/measure/Planted.cpp:1: includes program/totalstation/driver/T2.h',
                          'program/raw/Planted.cpp:1: includes program/calibration/CTransform.h',
                          'program/stakeout/Planted.cpp:1: includes program/roads/CAlignStakeDlg.h'],
                         [line.split(',')[0] for line in out.splitlines()])

    def test_a_tree_includes_only_the_trees_below_it(self):
        root = self.tree({
            'platform/layers.rules': 'system:\nframework: system\n',
            'platform/system/S.cpp': '#include "shared-library/model/M.h"\n#include "platform/framework/F.h"\n',
            'platform/framework/F.cpp': '#include "platform/system/S.h"\n#include "outside/db/D.h"\n',
            'outside/layers.rules': 'db:\n',
            'outside/db/D.cpp': '#include "platform/framework/F.h"\n#include "../db/E.h"\n',
            'program/low/A.cpp': '#include "platform/framework/F.h"\n#include "outside/db/D.h"\n',
        })
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        self.assertEqual(['platform/framework/F.cpp:2: includes outside/db/D.h, but platform/ stands below outside/',
                          'platform/system/S.cpp:1: includes shared-library/model/M.h, but platform/ stands below '
                          'shared-library/',
                          'platform/system/S.cpp:2: includes platform/framework/F.h, which the rule of system/ '
                          '(platform/layers.rules:1) does not allow'],
                         out.splitlines())
        code, out = self.run_check(self.tree({'outside/db/D.cpp': '\n'}))
        self.assertEqual(2, code, 'a tree that is there has rules')
        self.assertIn('outside/layers.rules', out)

    def test_the_lower_trees_rules_refuse_an_include_against_their_order(self):
        root = self.tree({
            'shared-library/layers.rules': real_rules('shared-library'),
            'shared-library/computation/Planted.cpp': '#include "shared-library/model/CgPoint.h"\n'
                                                      '#include "shared-library/appbase/CQVBaseApp.h"\n'
                                                      '#include "platform/framework/CString.h"\n',
            'shared-library/model/Planted.cpp': '#include "shared-library/appbase/CLoadStr.h"\n'
                                                '#include "shared-library/computation/cogo.h"\n'
                                                '#include "program/app/CQuovaleApp.h"\n',
            'shared-library/appbase/Planted.cpp': '#include "shared-library/model/CgPoint.h"\n',
            'platform/layers.rules': real_rules('platform'),
            'platform/system/Planted.cpp': '#include "platform/framework/CString.h"\n',
            'platform/resources/Planted.cpp': '#include "platform/framework/ResourceImage.h"\n',
            'platform/resources/indexer/Planted.cpp': '#include "platform/framework/ResourceImage.h"\n',
            'platform/framework/Planted.cpp': '#include "platform/kits/CGridCtrl.h"\n',
            'outside/layers.rules': real_rules('outside'),
            'outside/plmap/Planted.cpp': '#include "outside/pldatabase/Code4.h"\n'
                                         '#include "shared-library/computation/Pnt.h"\n',
        })
        code, out = self.run_check(root)
        self.assertEqual(1, code)
        self.assertEqual(['platform/framework/Planted.cpp:1: includes platform/kits/CGridCtrl.h',
                          'platform/resources/Planted.cpp:1: includes platform/framework/ResourceImage.h',
                          'platform/system/Planted.cpp:1: includes platform/framework/CString.h',
                          'outside/plmap/Planted.cpp:1: includes outside/pldatabase/Code4.h',
                          'outside/plmap/Planted.cpp:2: includes shared-library/computation/Pnt.h',
                          'shared-library/computation/Planted.cpp:1: includes shared-library/model/CgPoint.h',
                          'shared-library/computation/Planted.cpp:2: includes shared-library/appbase/CQVBaseApp.h',
                          'shared-library/model/Planted.cpp:1: includes shared-library/appbase/CLoadStr.h',
                          'shared-library/model/Planted.cpp:3: includes program/app/CQuovaleApp.h'],
                         [line.split(',')[0] for line in out.splitlines()])

    def test_folder_without_rules_and_bad_rules_file(self):
        code, out = self.run_check(self.tree({'program/new/N.cpp': '\n'}))
        self.assertEqual(1, code)
        self.assertIn('folder new has no rules', out)
        code, out = self.run_check(self.tree({}, 'low\n'))
        self.assertEqual(2, code)
        self.assertIn('layers.rules:1', out)


if __name__ == '__main__':
    unittest.main()
