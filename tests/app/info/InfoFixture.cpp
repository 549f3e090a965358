#include "InfoFixture.h"

#include "support/FixtureTables.h"

namespace {

// Each table holds the rows the tests of one rule need; the comments say which.
const testsupport::FixtureTable kTables[] = {
    {"Config/strings.csv",
     "id,CH,EN\nchar,char,char\nh1,Aldric,Aldric\nm1,Goblin,Goblin\nmd1,A goblin@ small,A "
     "goblin@ small\n"},
    // 1000: six skill ids and value#growth stats; 1100: one skill id; 1200: a malformed stat.
    {"Config/hero.csv",
     "id,name,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,career,quality,"
     "star_cost,unlock\n"
     "int,char,char,char,char,int,int,int,int,char,int,int,char,char\n"
     "1000,h1,120#15,50#5,10#1,90,1.2,10,5,2001#2002#2003#4001#4002#1,1,5,20001#100;0,\n"
     "1100,h2,100#10,40#4,8#1,80,1,5,5,7,2,3,,60001#30|20001#500\n"
     "1200,h3,12x,40#4,8#1,80,1,5,5,7,2,3,,\n"},
    // Plain-number stats; 5002 twice (the later row wins).
    {"Config/monster.csv",
     "id,name,desc,hp,attack,def,skill,monster_type\nint,char,char,int,int,int,char,int\n"
     "5001,m1,md1,120,30,5,1#3,0\n5002,m2,md2,100,10,1,1,0\n5002,m3,md3,200,20,2,1,1\n"},
    // 101: Atk 100 growing 4 with the skill 1000; 102 and 201 for unlock and camp checks.
    {"Config/role_detail.csv",
     "id,name,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill\n"
     "int,char,char,char,char,int,int,char,char,char\n"
     "101,r1,300#15,100#4,10#1,70,1,10#0,5#0,1000#2\n102,r2,300#15,50#2,10#1,70,1,5#0,5#0,2\n"
     "201,r3,200#10,60#3,4#1,70,1,5#0,5#0,3\n"},
    {"Config/camp.csv",
     "id,name,career,level1_role,level2_role\nint,char,int,int,int\n1,c1,1,101,102\n"
     "2,c2,2,201,202\n"},
    {"Config/tower.csv",
     "id,image,skill,attack_speed,def\nint,char,char,int,int\n8000,t,61,1.5,20\n"},
    // 1000: a soldier skill; 4001/4002: active hero skills; 2001: passive; 4003: quality 1.
    {"Config/skill.csv",
     "id,name,desc,type,cd,damage_ratio,basic_damage,get_buff_id,buff_id,custom_data\n"
     "int,char,char,int,int,int,int,char,char,char\n"
     "1,s1,d,0,1,100,0,,,\n2,s2,d,0,1,100,0,,,\n1000,s3,d,1,8,100,0,401,402,a\n"
     "2001,s4,d,4,0,0,0,415,,\n2002,s5,d,5,0,0,0,,,\n"
     "4001,s6,d,3,10,100,0,401,402;403,base\n4002,s7,d,2,20,150,0,,,\n"
     "4003,s8,d,2,30,100,0,,,\n"},
    {"Config/skill_soldier.csv",
     "id,property,variable\nint,char,char\n1000,1*110:1*120|6*lv2:1*130|3*7#8,1;2;3\n"},
    {"Config/skill_hero.csv",
     "id,quality,type,itemId,star_cost,property,variable\nint,int,int,int,char,char,char\n"
     "4001,3,0,22001,22001#2;22001#5,1*120|4*404#405;406:1*150|6*x*y|2*abc,a;b;c\n"
     "4002,4,0,22002,22002#2;22002#5;22002#9,2*15,\n"
     "4003,1,0,22003,,,\n2001,3,1,22004,22004#1;22004#2,,\n"},
    {"Config/buff_type.csv",
     "id,is_good,remove_type,reject_type\nint,int,char,char\n1,1,,\n40,1,2#4,\n"},
    {"Config/buff.csv",
     "id,type,value,custom_data,effect_id,time\nint,int,char,char,int,int\n"
     "401,1,30|50,,0,5\n420,51,0,401#402,1060,-1\n"},
    // 101: quality 4; 102: quality 2 whose last group is "0", unlocked by 101 at level 5.
    {"Config/role.csv",
     "id,quality,star_cost,unlock\nint,int,char,char\n"
     "101,4,20001#100|21001#2;20001#200|21001#3;20001#300|21001#4;0,\n"
     "102,2,20001#100;0,101#5|21001#3|21002#1\n201,3,20001#100;20001#200;0,\n"},
    // 1001: a weapon with the skill 4002 by stars; 1101: an armour with the skill 2001.
    {"Config/weapon.csv",
     "id,property,up_rate,star_cost,name,quality,skill,career,type\n"
     "int,char,char,char,char,int,int,int,int\n"
     "1001,2#40|6#2;2#70|6#3;2#110|6#4,2#6;2#9;2#13,,w1,3,4002,1,1\n"
     "1101,1#300|3#20;1#500|3#30;1#800|3#45,1#30|3#2;1#45;1#65|3#4,,w2,3,2001,1,2\n"},
    // 80004: a property number (12) that names no property.
    {"Config/gem.csv",
     "id,property,use_type,name,quality,type\nint,char,char,char,int,int\n"
     "80001,2#30,4#3,g1,1,1\n80003,1#200|7#2,4#3,g2,2,2\n80004,3#6|12#4,4#3,g3,1,1\n"},
};

}  // namespace

void UseInfoFixture() {
    testsupport::InstallFixtureTables(kTables);
}
